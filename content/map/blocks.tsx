<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="blocks" tilewidth="32" tileheight="32" tilecount="3" columns="3">
 <image source="blocks.png" width="96" height="32"/>
 <tile id="1">
  <properties>
   <property name="AreaType" value="grass"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="AreaType" value="water"/>
  </properties>
 </tile>
</tileset>
